// Events, custom events, touch events and touches.
#include "engine/core/CCEvent.h"

#include "engine/core/CCMainLoopServices.h"

namespace engine {

namespace {
// Keeps touch points as the view reports them and converts them to GL only when read, through the
// main loop services. While no services exist, the getters return the view point unchanged.
Vec2 toGL(const Vec2& point)
{
    MainLoopServices* services = MainLoopServices::get();
    return services ? services->convertToGL(point) : point;
}
} // namespace

Event::Event(Type type)
    : _type(type)
{
}

Event::~Event() = default;

EventCustom::EventCustom(const std::string& eventName)
    : Event(Type::CUSTOM)
    , _eventName(eventName)
{
}

EventTouch::EventTouch()
    : Event(Type::TOUCH)
{
    _touches.reserve(MAX_TOUCHES);
}

Vec2 Touch::getLocation() const
{
    return toGL(_point);
}

Vec2 Touch::getPreviousLocation() const
{
    return toGL(_prevPoint);
}

Vec2 Touch::getStartLocation() const
{
    return toGL(_startPoint);
}

Vec2 Touch::getDelta() const
{
    // Both ends are converted before subtracting, so the delta follows GL axes.
    return getLocation() - getPreviousLocation();
}

void Touch::setTouchInfo(int id, float x, float y)
{
    setTouchInfo(id, x, y, 0.0f, 0.0f);
}

void Touch::setTouchInfo(int id, float x, float y, float force, float maxForce)
{
    _id = id;
    _prevPoint = _point;
    _point = Vec2(x, y);
    _curForce = force;
    _maxForce = maxForce;
    // The first call has no earlier point, so previous equals current and the delta is zero. A
    // later move from x 10 to 14 leaves previous 10, current 14.
    if (!_startPointCaptured) {
        _startPoint = _point;
        _prevPoint = _point;
        _startPointCaptured = true;
    }
}

} // namespace engine
