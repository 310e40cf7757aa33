// kivora: the game. Everything but this file lives in kivora_app (app/cli.h).
#include <iostream>
#include <string>
#include <vector>

#include "app/cli.h"
#include "platform/texts.h"

int main(int argc, char** argv) {
  // The parents' texts in the system's language (the tests' own mains leave
  // them in English).
  platform::useSystemLanguage();
  const std::vector<std::string> args(argv + 1, argv + argc);
  return app::runCommandLine(args, std::cout, std::cerr);
}
