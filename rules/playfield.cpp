#include "playfield.h"

namespace zorvat {

// Out of line so that the checks in the inline conversions stay small.
void raiseOverflow(const char* what) {
    throw NumericOverflow(what);
}

} // namespace zorvat
