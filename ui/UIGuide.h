#pragma once

#include "bus/View.h"

// The first-play guide's view. It attends no event: the guide runs through the finger events of the
// menu canvas, and its highlight mask lets touches through only where the player should press.
class UIGuide : public View {
public:
    std::string Name() const override;
};
