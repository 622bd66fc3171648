#include "console/Statuszeile.hpp"

#include "console/Konsole.hpp"

void Status_schreiben(std::string_view label) {
  Cursor_setzen(2, 2);
  Schreiben_formatiert(label, {});
}
