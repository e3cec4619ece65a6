// The desktop game: the window, sound and input around the game library.
#include <cstdio>
#include <string>

#include "desktop/desktop_app.h"
#include "desktop/options.h"

int main(int argc, char** argv) {
  desktop::Options options;
  std::string error;
  if (!desktop::parse_options(argc, argv, options, error)) {
    std::fprintf(stderr, "detective: %s\n%s", error.c_str(), desktop::usage("detective").c_str());
    return 2;
  }
  if (options.help) {
    std::printf("%s", desktop::usage("detective").c_str());
    return 0;
  }
  return desktop::run(options, argc > 0 ? argv[0] : "detective");
}
