#pragma once
#include <string>

namespace plat {

// Linked programs kept as the driver's own binaries in a folder of the player's data, so a start
// links none of them again. Besides the linking, that spares the process the first compile of
// all, which builds the compiler's library of built-in functions: on the software driver about
// 9 ms and 11 MB of the first frame.
//
// A binary is kept under a name made from its sources (with the attribute slots) and the driver's
// version, with a checksum of its bytes; whatever does not read back whole and exact, or what
// the driver no longer takes, is linked from the sources again and kept anew; past 64 binaries
// the oldest written go. Nothing of this is logged: a start reads the same with binaries or
// without. Without a folder nothing is kept.
class GlProgramCache {
public:
    static void setFolder(const std::string& folder); // "" keeps nothing
    // A program made from the kept binary for `key`, or 0 when there is none the driver takes.
    static unsigned load(const std::string& key);
    // Keeps the binary of `program`, just linked from the sources named by `key`.
    static void store(unsigned program, const std::string& key);

    struct Counts {
        int loaded = 0; // programs made from a kept binary
        int stored = 0; // binaries written
    };
    static Counts counts();
};

} // namespace plat
