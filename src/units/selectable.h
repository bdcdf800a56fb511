// What a selection of several units asks of each unit in it. Ground units and helicopters can be selected.
#pragma once

#include "engine/math.h"

namespace vx {

class match_component;
class object;
struct uniq_id;

class Iselctable {
public:
    // A selected unit shows its health bar.
    virtual void setselected(bool selected) = 0;
    // Whether it joins a box selection that finds it at this point of the view.
    virtual bool isinselection(vec3 viewport_point) const = 0;
    virtual object& get_obj() const = 0;
    virtual const uniq_id& get_uid() const = 0;

protected:
    ~Iselctable() = default;
};

// The same for every kind of unit.
class selectable_unit : public Iselctable {
public:
    explicit selectable_unit(match_component* unit) : unit(*unit) {}

    void setselected(bool selected) override;
    bool isinselection(vec3) const override { return true; }
    object& get_obj() const override;
    const uniq_id& get_uid() const override;

    bool selected = false;

private:
    match_component& unit;
};

} // namespace vx
