#include "services/PastureTable.h"

#include <stdexcept>
#include <string>

void PastureTable::ThrowUnset(int areaID) {
    throw std::out_of_range("pasture " + std::to_string(areaID) + " has no value yet");
}

void PastureTable::ThrowNoPasture(int areaID) {
    throw std::out_of_range("no pasture " + std::to_string(areaID));
}
