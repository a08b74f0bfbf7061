#pragma once
// The check value of a logged result, which lets the program recognise the
// lines it wrote itself.
//
// Definition (tabulation hashing): the ten fields - game number, won flag
// (0 or 1), score, time, year, month, day, hour, minute, second - are each
// taken as a 32-bit value (16-bit fields sign-extended), giving 40 bytes in
// that order, least significant byte of each field first. Byte i selects
// entry table[i][byte] of 40 tables of 256 32-bit words, and the check value
// is the exclusive or of the 40 selected words. The tables are filled once
// per run, in order table 0 entry 0 .. table 39 entry 255, with the high 32
// bits of successive outputs of the SplitMix64 generator started from the
// seed 0x51C0DE5EED4C0FFE; within a table no word repeats, so changing any
// one byte of one field always changes the value.

#include "playerdata/vlmGameResult.h"

#include <cstdint>

std::uint32_t vlmCheckValue(const vlmGameResult& result);
