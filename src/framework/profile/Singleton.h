#pragma once
#include <memory>

namespace pipette {

// The holder of one lazily created service of type T. Create builds a new T with its
// parameterless constructor (a class with a private one befriends Singleton<T>) and replaces any
// earlier instance; whoever still holds the earlier one keeps it alive.
template <class T>
class Singleton {
public:
    static void Create() { _instance = std::shared_ptr<T>(new T()); }
    static const std::shared_ptr<T>& Instance() { return _instance; }
    static void Destroy() { _instance.reset(); }

private:
    static inline std::shared_ptr<T> _instance;
};

} // namespace pipette
