/*
 * Hands the command line to App::main and returns its exit code.
 */
#include "app/App.h"

int main(int argc, char** argv) { return pipette::App::main(argc, argv); }
