#include "ui/UIGuide.h"

#include "bus/Consts.h"

std::string UIGuide::Name() const {
    return Consts::V_UIGuide;
}
