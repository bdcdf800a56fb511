/*
 * Frees the life block when its object and the last handle are gone.
 */
#include "engine/handle.h"

namespace vx {

void detail::life::release(life* block) {
    if (--block->references == 0)
        delete block;
}

trackable::~trackable() {
    expire();
    detail::life::release(block);
}

} // namespace vx
