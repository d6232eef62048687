#pragma once

#include <cstddef>

namespace engine {

// The memory of routine frames: a frame that ends is kept for the next routine of its size instead of
// going back to the heap, since a game starts the same few routines again and again (a sheep's walk, a
// coin count-up). Under AddressSanitizer every frame comes from the heap, so that a frame used after
// its end is still caught.
class RoutineFrames {
public:
    static void* Allocate(std::size_t size);
    static void Free(void* frame, std::size_t size) noexcept;
};

} // namespace engine
