/*
 * Holds the program's single set of table hooks, each one empty until setTableHooks() replaces the
 * set.
 */
#include "screens/table_hooks.h"

namespace bj {

namespace {
TableHooks hooks;
}

void setTableHooks(TableHooks h) { hooks = std::move(h); }
const TableHooks& tableHooks() { return hooks; }

}  // namespace bj
