// SPDX-FileCopyrightText: 2026 The Zorvat developers
// SPDX-License-Identifier: MIT

#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <string>

// Turns arbitrary bytes into a court and a sequence of window events and runs them through the
// rules, checking after every event what must hold whatever the input.
//
// Input layout (bytes past the end read as zero):
//   count            number of field overrides, taken modulo 24
//   count x {index, value}
//                    index picks one of the 21 court fields (5 bodies x 4, then Width);
//                    value is a float, see readFloat in event_driver.cpp
//   flags            bit 0: run Form_Load first
//   xStep, yStep     little-endian 16-bit, written after Form_Load when bit 1 of flags is set
//   secondCount      little-endian 16-bit starting count of the clock
//   events...        one opcode byte each, some followed by operands (see Op in event_driver.cpp)
namespace zorvat::fuzz {

// Empty when every check held; otherwise what broke. Exceptions other than the rules' own
// overflow error escape to the caller.
std::string runInput(std::span<const std::uint8_t> input);

} // namespace zorvat::fuzz
