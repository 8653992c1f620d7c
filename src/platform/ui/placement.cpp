#include "platform/ui/placement.h"

#include <algorithm>
#include <cstdint>

namespace {

// The start of a span of the frame along one axis, moved into the area's span.
std::int32_t FitSpan(std::int32_t start, std::int32_t end, std::int32_t areaStart, std::int32_t areaEnd) {
    const std::int64_t size = std::int64_t{end} - start;
    return static_cast<std::int32_t>(std::max<std::int64_t>(areaStart, std::min<std::int64_t>(start, areaEnd - size)));
}

}  // namespace

TRect FrameInWorkArea(const TRect& frame, const TRect& workArea) {
    const std::int32_t left = FitSpan(frame.Left, frame.Right, workArea.Left, workArea.Right);
    const std::int32_t top = FitSpan(frame.Top, frame.Bottom, workArea.Top, workArea.Bottom);
    return TRect{left, top, left + (frame.Right - frame.Left), top + (frame.Bottom - frame.Top)};
}
