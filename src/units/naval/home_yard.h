// What a ship needs of its yard.
#pragma once

#include "engine/math.h"

namespace vx {

class INavyItem {
public:
    // Where tankers unload.
    virtual vec3 pos_extract() const = 0;
    // A ship of this card has sunk.
    virtual void iam_destroy(int nm) = 0;

protected:
    ~INavyItem() = default;
};

} // namespace vx
