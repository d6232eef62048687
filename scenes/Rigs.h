#pragma once

#include "engine/anim/SkeletonAnimation.h"

#include <memory>

// The procedural bodies of the farm's animated objects. Each draws its parts in the object's local
// canvas units, Y up, the origin on the ground under the object's centre; a part's offset is the centre
// of its sprite and its rotation turns counter-clockwise about that centre.

// A sheep about 120 units long, facing left while it walks in with full fleece. Skins "1" to "15" pick
// the kind; animations "jump", "fullsheep_run2", "halfsheep_run", "fullsheep_zhangmao" and "stand".
std::shared_ptr<const engine::SkeletonRig> SheepRig();

// The wool truck, about 300 units long, driving to the right: "stand" (normal driving) and "strat"
// (the speed-up burst).
std::shared_ptr<const engine::SkeletonRig> TruckRig();

// A pasture's shearing machine: it idles, and "animation" is the pulse when it takes a fleece.
std::shared_ptr<const engine::SkeletonRig> MachineRig();
