#pragma once
#include <cstdint>

namespace rt {

// Real (wall-clock) time. Game code asks this, never the system directly, so tests can
// pin the date. Frame time is a separate matter and comes from the main loop.
class Clock {
  public:
    virtual ~Clock() = default;
    // Microseconds since 1970-01-01 00:00:00 UTC.
    virtual int64_t utcMicros() const = 0;
    // Local time minus UTC, in seconds, at the current moment (e.g. +32400 in Japan).
    virtual int64_t localOffsetSeconds() const = 0;
};

class SystemClock final : public Clock {
  public:
    int64_t utcMicros() const override;
    int64_t localOffsetSeconds() const override;
};

// A clock that stands still until told otherwise.
class FixedClock final : public Clock {
  public:
    explicit FixedClock(int64_t utcMicros = 0, int64_t localOffsetSeconds = 0)
        : micros_(utcMicros), offset_(localOffsetSeconds) {}
    int64_t utcMicros() const override { return micros_; }
    int64_t localOffsetSeconds() const override { return offset_; }
    void set(int64_t utcMicros) { micros_ = utcMicros; }
    void advance(int64_t micros) { micros_ += micros; }
    void advanceSeconds(int64_t seconds) { micros_ += seconds * 1'000'000; }
    void setLocalOffsetSeconds(int64_t seconds) { offset_ = seconds; }

  private:
    int64_t micros_;
    int64_t offset_;
};

// Another clock moved on by an offset (a QA script winds the real time forward with it).
class ShiftedClock final : public Clock {
  public:
    explicit ShiftedClock(const Clock& base) : base_(&base) {}
    int64_t utcMicros() const override { return base_->utcMicros() + shift_; }
    int64_t localOffsetSeconds() const override { return base_->localOffsetSeconds(); }
    void advanceSeconds(double seconds) { shift_ += static_cast<int64_t>(seconds * 1e6); }
    const Clock& base() const { return *base_; }

  private:
    const Clock* base_;
    int64_t shift_ = 0;
};

// Ticks: 100 ns units since 0001-01-01 00:00:00 (proleptic Gregorian), the count used in
// the saved date-time stamps.
inline constexpr int64_t kTicksPerMicro = 10;
inline constexpr int64_t kTicksPerSecond = 10'000'000;
// Ticks at 1970-01-01 00:00:00 UTC.
inline constexpr int64_t kUnixEpochTicks = 621'355'968'000'000'000;
// Last tick of 9999-12-31, the largest moment a stamp can hold.
inline constexpr int64_t kMaxTicks = 3'155'378'975'999'999'999;

constexpr int64_t ticksFromUtcMicros(int64_t utcMicros) {
    return kUnixEpochTicks + utcMicros * kTicksPerMicro;
}
// Rounds toward the past, so a moment never lands after the tick it came from.
constexpr int64_t utcMicrosFromTicks(int64_t ticks) {
    const int64_t sinceEpoch = ticks - kUnixEpochTicks;
    const int64_t micros = sinceEpoch / kTicksPerMicro;
    return (sinceEpoch % kTicksPerMicro < 0) ? micros - 1 : micros;
}
inline int64_t utcTicksNow(const Clock& clock) {
    return ticksFromUtcMicros(clock.utcMicros());
}

}  // namespace rt
