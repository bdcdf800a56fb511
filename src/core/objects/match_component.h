// The base of the behaviours of a match object: short ways to what nearly all of them need.
#pragma once

#include "core/objects/strct_obj_base.h"

namespace vx {

class safeCalculator;

class match_component : public component {
public:
    strct_obj_base& entry() const { return *(cached ? cached : cached = get<strct_obj_base>()); }
    uniq_id& myuid() const { return entry().uid; }
    health& myhealth() const { return *entry().myhealth; }
    hidden& myhide() const { return *entry().myhide; }
    pl_controller& myplctrl() const { return entry().myplctrl; }
    safeCalculator& settings() const;
    // True on every copy but the owner's.
    bool client() const { return entry().client; }

private:
    mutable strct_obj_base* cached = nullptr;
};

} // namespace vx
