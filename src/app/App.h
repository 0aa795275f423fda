#pragma once

namespace pipette {

// The one binary: command line, window loop or headless runner.
class App {
public:
    static int main(int argc, char** argv);
};

} // namespace pipette
