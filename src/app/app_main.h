#pragma once
// The hexpop program: parses the command line, runs a subcommand or plays.
namespace hexpop {
int AppMain(int argc, char** argv);
}
