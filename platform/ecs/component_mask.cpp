/*
 * Hands out consecutive ids from 0 through two separate process-wide counters, atomic across
 * threads.
 */
#include "platform/ecs/component_mask.hpp"

#include <atomic>

namespace ecs {

namespace detail {
int nextComponentTypeId() {
    static std::atomic<int> next{0};
    return next++;
}
int nextFilterSignatureId() {
    static std::atomic<int> next{0};
    return next++;
}
} // namespace detail

} // namespace ecs
