// Manual reference counting: the base of every shared engine object.
#pragma once

namespace engine {

// A new object is owned once by its creator. release() destroys it when the count reaches zero;
// autorelease() parks one unit of ownership in the current pool, which the main loop empties
// once per drawn frame.
// Thread note: counts are plain memory; retain/release/autorelease belong to the main thread.
class Ref {
public:
    Ref(const Ref&) = delete;
    Ref& operator=(const Ref&) = delete;

    void retain();
    void release();
    // Returns this object, so that a factory can return the result of the call.
    Ref* autorelease();

    unsigned int getReferenceCount() const { return static_cast<unsigned int>(_referenceCount); }

    virtual ~Ref();

protected:
    Ref();

private:
    int _referenceCount = 1;
};

} // namespace engine
