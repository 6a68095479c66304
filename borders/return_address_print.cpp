#include "borders/return_address_print.h"

#include <string>

namespace tvx {

int centreSpaces(int length) {
  const int twice = kReturnAddressWidth - length;  // twice the centring
  if (twice <= 0) return 0;
  int half = twice / 2;
  if (twice % 2 == 1 && half % 2 == 1) ++half;  // x.5 goes to the even neighbour
  return half;
}

}  // namespace tvx
