#include "economy/SaveCheck.h"

#include "economy/SavedRanges.h"

void SaveCheck::Awake() {
    SavedRanges::Check();
}
