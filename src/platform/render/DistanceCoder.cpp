// The atlas's distance coding: one walk over the pixels, shared by the bake (which knows each
// value and writes its bits) and the page (which reads the bits and so finds the value).
#include "platform/render/DistanceCoder.h"

#include <algorithm>
#include <cstdlib>
#include <vector>

namespace {
constexpr int PROBABILITY_BITS = 11;
constexpr std::uint16_t EVEN = 1 << (PROBABILITY_BITS - 1);
constexpr int LEARN_SHIFT = 4;  // how fast a probability follows what it sees
constexpr std::uint32_t TOP = 1u << 24;
// Neighbourhoods: empty, then 6 x 3 by how far off the guesses around were and how steep it is.
constexpr int CONTEXTS = 1 + 6 * 3;
// Per neighbourhood: "is it 0, 1, 2" and then the 8 bits of the rest.
constexpr int SLOTS = 3 + 256;

// The writer and the reader split the range and learn from each bit in the same steps, or the
// reader decodes nonsense: both go through these two.
constexpr std::uint32_t Bound(std::uint32_t range, std::uint16_t p) { return (range >> PROBABILITY_BITS) * p; }
__attribute__((always_inline)) inline void Learn(std::uint16_t& p, int bit) {
  p = bit == 0 ? static_cast<std::uint16_t>(p + (((1 << PROBABILITY_BITS) - p) >> LEARN_SHIFT))
               : static_cast<std::uint16_t>(p - (p >> LEARN_SHIFT));
}

class Writer {
 public:
  int Bit(std::uint16_t& p, int bit) {
    const std::uint32_t bound = Bound(_range, p);
    if (bit == 0) {
      _range = bound;
    } else {
      _low += bound;
      _range -= bound;
    }
    Learn(p, bit);
    while (_range < TOP) {
      _range <<= 8;
      ShiftLow();
    }
    return bit;
  }
  std::string Finish() {
    for (int i = 0; i < 5; ++i) ShiftLow();
    return std::move(_out);
  }

 private:
  // A byte leaves only once no carry can change it; a run of 0xFF waits for the carry.
  void ShiftLow() {
    if (static_cast<std::uint32_t>(_low) < 0xFF000000u || (_low >> 32) != 0) {
      const auto carry = static_cast<std::uint8_t>(_low >> 32);
      std::uint8_t byte = _cache;
      do {
        _out.push_back(static_cast<char>(static_cast<std::uint8_t>(byte + carry)));
        byte = 0xFF;
      } while (--_waiting != 0);
      _cache = static_cast<std::uint8_t>(_low >> 24);
    }
    ++_waiting;
    _low = (_low & 0x00FFFFFFu) << 8;
  }

  std::uint64_t _low = 0;
  std::uint32_t _range = 0xFFFFFFFFu;
  std::uint8_t _cache = 0;
  std::uint64_t _waiting = 1;
  std::string _out;
};

class Reader {
 public:
  explicit Reader(std::string_view bytes) : _bytes(bytes) {
    for (int i = 0; i < 5; ++i) _code = (_code << 8) | Next();
  }
  // Inlined into the walk: the page decodes a quarter of a million of these before its first frame.
  __attribute__((always_inline)) int Bit(std::uint16_t& p, int) {
    const std::uint32_t bound = Bound(_range, p);
    int bit;
    if (_code < bound) {
      _range = bound;
      bit = 0;
    } else {
      _code -= bound;
      _range -= bound;
      bit = 1;
    }
    Learn(p, bit);
    while (_range < TOP) {
      _range <<= 8;
      _code = (_code << 8) | Next();
    }
    return bit;
  }
  // A whole stream is never read past its end.
  bool Ok() const { return !_overrun; }

 private:
  std::uint32_t Next() {
    if (_at < _bytes.size()) return static_cast<std::uint8_t>(_bytes[_at++]);
    _overrun = true;
    return 0;
  }
  std::string_view _bytes;
  std::size_t _at = 0;
  std::uint32_t _code = 0;
  std::uint32_t _range = 0xFFFFFFFFu;
  bool _overrun = false;
};

// Writes `z` (0 to 255), or reads it and returns it.
template <class Coder>
__attribute__((always_inline)) inline int Symbol(Coder& coder, std::uint16_t* p, int z) {
  for (int k = 0; k < 3; ++k)
    if (coder.Bit(p[k], z != k) == 0) return k;
  int node = 1;
  for (int i = 7; i >= 0; --i) node = node * 2 + coder.Bit(p[2 + node], ((z - 3) >> i) & 1);
  return node - 256 + 3;
}

// Each pixel is guessed from its left, upper and upper-left neighbours; the difference is coded
// in the neighbourhood's own probabilities. The writer knows `row`; the reader fills it in.
// A call per row, never inlined: the page's start-up tier of WebAssembly runs this loop slowly,
// and the browser moves a function that is called often to its optimising tier after a few rows.
template <class Coder>
__attribute__((noinline)) void WalkRow(Coder& coder, std::uint16_t* model, int width, std::uint8_t* row,
                                       const std::uint8_t* up, int* here, const int* above) {
  for (int x = 0; x < width; ++x) {
    const int left = x > 0 ? row[x - 1] : 0, over = up ? up[x] : 0;
    const int overLeft = up && x > 0 ? up[x - 1] : 0, overRight = up && x + 1 < width ? up[x + 1] : 0;
    const int guess = std::clamp(left + over - overLeft, 0, 255);
    int context = 0;
    if (left | over | overLeft | overRight) {
      const int off = std::abs(x > 0 ? here[x - 1] : 0) + std::abs(above[x]) +
                      std::abs(x + 1 < width ? above[x + 1] : 0) / 2 + std::abs(x > 0 ? above[x - 1] : 0) / 2;
      const int steep = std::abs(left - overLeft) + std::abs(over - overLeft) + std::abs(overRight - over);
      context = 1 + std::min(off, 5) * 3 + std::min(steep / 6, 2);
    }
    // The difference as a signed byte, folded to 0, -1, 1, -2, ... as 0, 1, 2, 3, ...
    const int stored = static_cast<std::int8_t>(static_cast<std::uint8_t>(row[x] - guess));
    const int z = Symbol(coder, model + context * SLOTS, stored >= 0 ? 2 * stored : -2 * stored - 1);
    const int difference = (z & 1) ? -(z + 1) / 2 : z / 2;
    row[x] = static_cast<std::uint8_t>(guess + difference);
    here[x] = difference;
  }
}

template <class Coder>
void Walk(Coder& coder, int width, int height, std::uint8_t* pixels) {
  std::vector<std::uint16_t> model(static_cast<std::size_t>(CONTEXTS) * SLOTS, EVEN);
  // The differences of the row above and of this one (the one above row 0 stays all zero).
  std::vector<int> differences(2 * static_cast<std::size_t>(width), 0);
  for (int y = 0; y < height; ++y) {
    std::uint8_t* row = pixels + static_cast<std::size_t>(y) * width;
    WalkRow(coder, model.data(), width, row, y > 0 ? row - width : nullptr, differences.data() + (y & 1) * width,
            differences.data() + ((y + 1) & 1) * width);
  }
}
}  // namespace

std::string EncodeDistances(const std::uint8_t* pixels, int width, int height) {
  std::vector<std::uint8_t> copy(pixels, pixels + static_cast<std::size_t>(width) * height);
  Writer writer;
  Walk(writer, width, height, copy.data());
  return writer.Finish();
}

bool DecodeDistances(std::string_view bytes, int width, int height, std::uint8_t* pixels) {
  Reader reader(bytes);
  Walk(reader, width, height, pixels);
  return reader.Ok();
}
