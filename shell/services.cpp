#include "shell/services.h"

namespace shell {

Services& Services::get() {
  static Services services;
  return services;
}

}  // namespace shell
