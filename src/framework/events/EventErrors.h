#pragma once
#include <stdexcept>
#include <string>

namespace pipette {

// Failures a receiver of the event bus can raise; the bus catches and logs them (kind and
// message) and goes on with the next receiver.
class NotImplementedError : public std::logic_error {
public:
    explicit NotImplementedError(const std::string& what) : std::logic_error(what) {}
};

class InvalidCastError : public std::logic_error {
public:
    explicit InvalidCastError(const std::string& what) : std::logic_error(what) {}
};

// A listener reached by a send of the other kind (with an argument for a method without
// parameter, or the reverse) has no callback for it.
class MissingCallbackError : public std::logic_error {
public:
    explicit MissingCallbackError(const std::string& what) : std::logic_error(what) {}
};

} // namespace pipette
