// SPDX-FileCopyrightText: 2026 The Zorvat developers
// SPDX-License-Identifier: MIT

#include "event_driver.h"

#include "clock.h"
#include "fake_window.h"
#include "play_control.h"
#include "tick.h"

#include <array>
#include <bit>
#include <cmath>
#include <limits>
#include <optional>

namespace zorvat::fuzz {
namespace {

using testing::FakeWindow;

class Reader {
public:
    explicit Reader(std::span<const std::uint8_t> bytes) : bytes_(bytes) {}

    bool done() const { return pos_ >= bytes_.size(); }
    std::uint8_t byte() { return done() ? 0 : bytes_[pos_++]; }
    std::uint16_t word() {
        const unsigned low = byte();
        const unsigned high = byte();
        return static_cast<std::uint16_t>(low | high << 8U);
    }
    std::int16_t int16() { return std::bit_cast<std::int16_t>(word()); }
    std::uint32_t dword() {
        const std::uint32_t low = word();
        const std::uint32_t high = word();
        return low | high << 16U;
    }

private:
    std::span<const std::uint8_t> bytes_;
    std::size_t pos_ = 0;
};

// Values where single-precision arithmetic and the rules' conversions have their edges.
constexpr std::array kSpecialFloats = {
    std::numeric_limits<float>::quiet_NaN(),
    -std::numeric_limits<float>::quiet_NaN(),
    std::numeric_limits<float>::signaling_NaN(),
    std::numeric_limits<float>::infinity(),
    -std::numeric_limits<float>::infinity(),
    std::numeric_limits<float>::max(),
    std::numeric_limits<float>::lowest(),
    std::numeric_limits<float>::denorm_min(),
    -std::numeric_limits<float>::denorm_min(),
    0.0F,
    -0.0F,
    0.5F,
    1e10F,
    -1e10F,
    16777216.0F,
    16777218.0F,
    32767.5F,
    -32768.5F,
    65536.0F,
    -65536.0F,
};

// The kind byte chooses a special value, a half-twip integer, or raw IEEE bits.
float readFloat(Reader& in) {
    const std::uint8_t kind = in.byte();
    if (kind < 0x40) {
        return kSpecialFloats[kind % kSpecialFloats.size()];
    }
    if (kind < 0x80) {
        return static_cast<float>(in.int16()) / 2.0F;
    }
    return std::bit_cast<float>(in.dword());
}

// A double for the conversions: a special value, a half-integer well past the 16-bit range, or
// raw IEEE bits.
double readDouble(Reader& in) {
    const std::uint8_t kind = in.byte();
    if (kind < 0x40) {
        return kSpecialFloats[kind % kSpecialFloats.size()];
    }
    if (kind < 0x80) {
        return static_cast<double>(std::bit_cast<std::int32_t>(in.dword())) / 2.0;
    }
    const std::uint64_t low = in.dword();
    return std::bit_cast<double>(low | std::uint64_t{in.dword()} << 32U);
}

constexpr std::size_t kFieldCount = 21;

float& field(Playfield& f, std::size_t index) {
    Body* const bodies[] = {&f.ball, &f.Paddle, &f.topwall, &f.bottomwall, &f.endwall};
    if (index == kFieldCount - 1) {
        return f.Width;
    }
    Body& b = *bodies[index / 4];
    float* const fields[] = {&b.Left, &b.Top, &b.Width, &b.Height};
    return *fields[index % 4];
}

enum class Op : std::uint8_t {
    Tick,
    TickBurst,
    PointerMove,
    StartClick,
    KeyDown,
    KeyUp,
    ClockStep,
    ClockBurst,
    Finish,
    TicksDuringMessage,
    Arithmetic,
    Count
};

// Keeps one input's run short enough for the fuzzer to try many.
constexpr int kTickBudget = 4000;
constexpr int kClockBudget = 1000;
constexpr int kMaxMessageDepth = 3;

bool sameFloat(float a, float b) {
    return a == b || (std::isnan(a) && std::isnan(b));
}

// The plain definitions of the rules' single-precision sum and 16-bit rounding, which the
// library computes by shorter roads; empty where the rules overflow.
std::optional<float> plainSingle(double x) {
    constexpr double largest = std::numeric_limits<float>::max();
    constexpr double roundsToInfinity = largest + 0x1p103; // half an ulp above the largest
    if (!std::isfinite(x) || std::fabs(x) <= largest) {
        return static_cast<float>(x);
    }
    if (std::fabs(x) >= roundsToInfinity) {
        return std::nullopt;
    }
    return static_cast<float>(x > 0 ? largest : -largest);
}

std::optional<std::int16_t> plainInt16(double x) {
    const double rounded = std::nearbyint(x);
    if (!(rounded >= -32768.0 && rounded <= 32767.0)) {
        return std::nullopt;
    }
    return static_cast<std::int16_t>(rounded);
}

template <typename Operation> auto overflowAsEmpty(Operation operation) {
    using Result = decltype(operation());
    try {
        return std::optional<Result>(operation());
    } catch (const NumericOverflow&) {
        return std::optional<Result>();
    }
}

class Driver {
public:
    explicit Driver(std::span<const std::uint8_t> input) : in_(input) {}

    std::string run();

private:
    void setUp();
    void step(Op op);
    void deliverTick();
    void checkServedAfterMiss(std::size_t messagesBefore);
    void checkArithmetic(float a, float b, double x);
    void deliverClock();
    void check();
    void fail(std::string what) {
        if (failure_.empty()) {
            failure_ = std::move(what);
        }
    }

    Reader in_;
    FakeWindow window_;
    std::string failure_;
    int ticksLeft_ = kTickBudget;
    int clockLeft_ = kClockBudget;
    int ticksPerMessage_ = 0;
    int messageDepth_ = 0;
    std::int16_t lastCount_ = 0;
    bool countShown_ = false;
};

// Rules stop where they are on their own overflow error; the window goes on with the next
// event, and so does the driver.
template <typename Rule> void deliver(Rule rule) {
    try {
        rule();
    } catch (const NumericOverflow&) {
    }
}

void Driver::setUp() {
    Playfield& f = window_.game().field;
    const int overrides = in_.byte() % 24;
    for (int i = 0; i < overrides; ++i) {
        const std::size_t index = in_.byte() % kFieldCount;
        field(f, index) = readFloat(in_);
    }
    const std::uint8_t flags = in_.byte();
    if ((flags & 1U) != 0) {
        Form_Load(window_);
    }
    const std::int16_t xStep = in_.int16();
    const std::int16_t yStep = in_.int16();
    if ((flags & 2U) != 0) {
        window_.game().steps = {xStep, yStep};
    }
    lastCount_ = window_.game().memory.secondCount = in_.int16();

    // Timers keep firing while the modal miss message is open.
    window_.onMessage = [this] {
        if (messageDepth_ >= kMaxMessageDepth) {
            return;
        }
        ++messageDepth_;
        for (int i = 0; i < ticksPerMessage_; ++i) {
            deliverTick();
        }
        --messageDepth_;
    };
}

std::string Driver::run() {
    setUp();
    check();
    while (!in_.done() && failure_.empty() && !window_.terminated()) {
        step(static_cast<Op>(in_.byte() % static_cast<std::uint8_t>(Op::Count)));
        check();
    }
    return failure_;
}

void Driver::step(Op op) {
    switch (op) {
    case Op::Tick:
        deliverTick();
        break;
    case Op::TickBurst:
        for (int n = in_.word() % 512 + 1; n > 0 && failure_.empty(); --n) {
            deliverTick();
        }
        break;
    case Op::PointerMove: {
        const auto buttons = static_cast<MouseButtons>(in_.byte());
        const auto shift = static_cast<KeyModifiers>(in_.byte());
        const float x = readFloat(in_);
        const float y = readFloat(in_);
        deliver([&] { Form_MouseMove(window_, buttons, shift, x, y); });
        break;
    }
    case Op::StartClick:
        deliver([&] { lblStart_Click(window_); });
        break;
    case Op::KeyDown: {
        const std::int16_t code = in_.int16();
        const KeyModifiers shift = in_.byte();
        deliver([&] { Form_KeyDown(window_, code, shift); });
        break;
    }
    case Op::KeyUp: {
        const std::int16_t code = in_.int16();
        const KeyModifiers shift = in_.byte();
        deliver([&] { Form_KeyUp(window_, code, shift); });
        break;
    }
    case Op::ClockStep:
        deliverClock();
        break;
    case Op::ClockBurst:
        for (int n = in_.byte() + 1; n > 0 && failure_.empty(); --n) {
            deliverClock();
        }
        break;
    case Op::Finish:
        lblFinish_Click(window_);
        if (!window_.terminated()) {
            fail("Finish did not end the program");
        }
        break;
    case Op::TicksDuringMessage:
        ticksPerMessage_ = in_.byte() % 4;
        break;
    case Op::Arithmetic: {
        const float a = readFloat(in_);
        const float b = readFloat(in_);
        checkArithmetic(a, b, readDouble(in_));
        break;
    }
    case Op::Count:
        break;
    }
}

// Like the window's timer: a switched-off Timer1 does not expire.
void Driver::deliverTick() {
    if (!window_.timer1On() || ticksLeft_ <= 0) {
        return;
    }
    --ticksLeft_;
    const std::size_t messagesBefore = window_.messages().size();
    try {
        Timer1_Timer(window_);
    } catch (const NumericOverflow&) {
        return;
    }
    checkServedAfterMiss(messagesBefore);
    check();
}

void Driver::checkServedAfterMiss(std::size_t messagesBefore) {
    if (window_.messages().size() == messagesBefore) {
        return;
    }
    const Playfield& f = window_.game().field;
    const bool served = sameFloat(f.ball.Left, static_cast<float>(f.Width / 2.0)) &&
                        sameFloat(f.ball.Top, static_cast<float>(f.endwall.Height / 2.0)) &&
                        window_.game().steps.yStep == 0;
    if (!served) {
        fail("the ball was not served after a miss");
    }
}

void Driver::checkArithmetic(float a, float b, double x) {
    const auto sum = overflowAsEmpty([&] { return addSingles(a, b); });
    const auto plainSum = plainSingle(static_cast<double>(a) + static_cast<double>(b));
    if (sum.has_value() != plainSum.has_value() || (sum && !sameFloat(*sum, *plainSum))) {
        fail("addSingles(" + std::to_string(a) + ", " + std::to_string(b) +
             ") differs from the rounded double sum");
    }
    if (overflowAsEmpty([&] { return toInt16(x); }) != plainInt16(x)) {
        fail("toInt16(" + std::to_string(x) + ") differs from rounding to nearest, ties to even");
    }
}

void Driver::deliverClock() {
    if (!window_.clockOn() || clockLeft_ <= 0) {
        return;
    }
    --clockLeft_;
    try {
        tmrClock_Timer(window_);
        countShown_ = true;
    } catch (const NumericOverflow&) {
    }
}

void Driver::check() {
    const std::string caption = window_.startCaption();
    const bool running = caption == kStopCaption;
    if (!running && caption != kStartCaption) {
        fail("the play state caption is neither Start nor Stop: " + caption);
    }
    if (window_.startBold() != running || window_.timer1On() != running ||
        window_.clockOn() != running) {
        fail("bold font or timers do not match the caption " + caption);
    }

    const GameState& s = window_.game().steps;
    for (const std::int16_t v : {s.xStep, s.yStep}) {
        if (complement16(complement16(v)) != v || complement16(v) != -v - 1) {
            fail("complement16 is not -v - 1 and its own inverse for " + std::to_string(v));
        }
    }

    const std::int16_t count = window_.game().memory.secondCount;
    if (count < lastCount_) {
        fail("the clock count went down from " + std::to_string(lastCount_) + " to " +
             std::to_string(count));
    }
    lastCount_ = count;
    if (countShown_ && window_.secondsCaption() != formatWithPattern(count, "00")) {
        fail("the seconds label shows " + window_.secondsCaption() + " for the count " +
             std::to_string(count));
    }
}

} // namespace

std::string runInput(std::span<const std::uint8_t> input) {
    return Driver(input).run();
}

} // namespace zorvat::fuzz
