#pragma once

namespace pipette {

// Starts the Facebook SDK and reports the app's activation. A plain object: nothing in the game
// creates one, so the game does not start the SDK by itself.
class FBWrapper {
public:
    void Init();

private:
    static void FB_InitCallback();
};

} // namespace pipette
