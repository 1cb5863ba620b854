/*
 * Passes the arguments to CommandLine::Main, whose result becomes the exit code.
 */
#include "CommandLine.h"

int main(int argc, char** argv) { return ringside::CommandLine::Main(argc, argv); }
