#pragma once

#include <cstdint>
#include <span>
#include <string>

#include "ConversionTable.h"

namespace san8 {

// Both return a string of the argument's length. Bytes that form no pair of the source
// encoding pass unchanged; with no table open the argument comes back as it was.
std::string Big5ToGbk(const std::string& big5);
std::string GbkToBig5(const std::string& gbk);

// The same conversions over a given table (null = absent).
std::string Big5ToGbk(const std::string& big5, ConversionTable* table);
std::string GbkToBig5(const std::string& gbk, ConversionTable* table);

// The same conversions over a table's bytes in memory, as the file would hold them: a pair
// whose entry lies past the last byte stays as it was, exactly as with a short file.
std::string Big5ToGbk(const std::string& big5, std::span<const std::uint8_t> table);
std::string GbkToBig5(const std::string& gbk, std::span<const std::uint8_t> table);

}  // namespace san8
