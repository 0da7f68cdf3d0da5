#pragma once

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <span>
#include <vector>

namespace vrdx4::fuzz {

// Reads the fuzzer's input front to back; past its end every read gives zeros, so that any input,
// however short, is a whole run.
class InputReader {
public:
    InputReader() = default;
    InputReader(const uint8_t* data, size_t size) : data_(data), size_(size) {}
    explicit InputReader(std::span<const uint8_t> bytes) : InputReader(bytes.data(), bytes.size()) {}

    bool AtEnd() const { return pos_ >= size_; }
    size_t Remaining() const { return size_ - pos_; }

    uint8_t Byte() { return pos_ < size_ ? data_[pos_++] : 0; }
    uint16_t Word() {
        const uint16_t low = Byte();
        return static_cast<uint16_t>(low | Byte() << 8);
    }
    uint32_t Long() {
        const uint32_t low = Word();
        return low | static_cast<uint32_t>(Word()) << 16;
    }
    double Double() {
        const uint64_t low = Long();
        const uint64_t bits = low | static_cast<uint64_t>(Long()) << 32;
        double value = 0.0;
        std::memcpy(&value, &bits, sizeof value);
        return value;
    }
    void Fill(std::span<uint8_t> out) {
        const size_t taken = std::min(out.size(), Remaining());
        if (taken > 0) std::memcpy(out.data(), data_ + pos_, taken);
        std::fill(out.begin() + static_cast<std::ptrdiff_t>(taken), out.end(), uint8_t{0});
        pos_ += taken;
    }
    // What is left, all at once.
    std::span<const uint8_t> Rest() {
        const std::span<const uint8_t> rest(data_ + pos_, Remaining());
        pos_ = size_;
        return rest;
    }

private:
    const uint8_t* data_ = nullptr;
    size_t size_ = 0;
    size_t pos_ = 0;
};

// Writes what InputReader reads back, in the same encodings: the seeds are made with it.
class InputWriter {
public:
    void Byte(uint8_t value) { bytes_.push_back(value); }
    void Word(uint16_t value) {
        Byte(static_cast<uint8_t>(value & 0xFF));
        Byte(static_cast<uint8_t>(value >> 8));
    }
    void Long(uint32_t value) {
        Word(static_cast<uint16_t>(value & 0xFFFF));
        Word(static_cast<uint16_t>(value >> 16));
    }
    void Double(double value) {
        uint64_t bits = 0;
        std::memcpy(&bits, &value, sizeof bits);
        Long(static_cast<uint32_t>(bits & 0xFFFFFFFF));
        Long(static_cast<uint32_t>(bits >> 32));
    }
    void Bytes(std::span<const uint8_t> bytes) { bytes_.insert(bytes_.end(), bytes.begin(), bytes.end()); }

    const std::vector<uint8_t>& bytes() const { return bytes_; }

private:
    std::vector<uint8_t> bytes_;
};

}  // namespace vrdx4::fuzz
