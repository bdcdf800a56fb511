// All the widgets, for the source file of a screen. docs/interface.md shows how they go together.
#pragma once

#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/containers.h"
#include "engine/ui/dialog.h"
#include "engine/ui/drop_down.h"
#include "engine/ui/label.h"
#include "engine/ui/panel.h"
#include "engine/ui/pictures.h"
#include "engine/ui/progress_bar.h"
#include "engine/ui/scroll.h"
#include "engine/ui/slider.h"
#include "engine/ui/tabs.h"
#include "engine/ui/text_input.h"
#include "engine/ui/toggle.h"
