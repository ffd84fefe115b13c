// Little-endian reading and writing over a byte buffer, so file formats never depend on struct layout.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <vector>

// Reads fixed-width little-endian values; a read past the end fails and yields nothing.
class ByteReader {
public:
    // The reader borrows the buffer without copying it, so the bytes must outlive the reader.
    ByteReader(const std::uint8_t* data, std::size_t size) : data_(data), size_(size) {}

    std::size_t Position() const { return position_; }
    // Cannot wrap below zero, because position_ moves only after a read has checked that enough
    // bytes remain.
    std::size_t Remaining() const { return size_ - position_; }

    bool ReadU8(std::uint8_t& value)
    {
        if (Remaining() < 1) {
            return false;
        }
        value = data_[position_++];
        return true;
    }

    bool ReadU32(std::uint32_t& value)
    {
        // A failed read leaves both value and position_ alone, so with three bytes left ReadU8
        // still works.
        if (Remaining() < 4) {
            return false;
        }
        // Bytes 78 56 34 12 give 0x12345678 on any host. Each byte is widened before its shift,
        // since a promoted signed int could overflow when a high byte moves up by 24.
        value = static_cast<std::uint32_t>(data_[position_]) |
                static_cast<std::uint32_t>(data_[position_ + 1]) << 8 |
                static_cast<std::uint32_t>(data_[position_ + 2]) << 16 |
                static_cast<std::uint32_t>(data_[position_ + 3]) << 24;
        position_ += 4;
        return true;
    }

    bool ReadI32(std::int32_t& value)
    {
        std::uint32_t bits = 0;
        if (!ReadU32(bits)) {
            return false;
        }
        // Copies the bit pattern, so FF FF FF FF becomes -1 without a value conversion.
        std::memcpy(&value, &bits, sizeof(value));
        return true;
    }

    bool ReadF32(float& value)
    {
        static_assert(sizeof(float) == 4, "level files hold IEEE 754 single-precision numbers");
        std::uint32_t bits = 0;
        if (!ReadU32(bits)) {
            return false;
        }
        // The bits 0x3F800000, stored as 00 00 80 3F, become 1.0f; a cast would convert the number
        // instead.
        std::memcpy(&value, &bits, sizeof(value));
        return true;
    }

private:
    const std::uint8_t* data_;
    std::size_t size_;
    std::size_t position_ = 0;
};

// Appends fixed-width little-endian values to a growing buffer.
class ByteWriter {
public:
    // Writing starts at the end of whatever out already holds.
    explicit ByteWriter(std::vector<std::uint8_t>& out) : out_(out) {}

    void WriteU8(std::uint8_t value) { out_.push_back(value); }

    void WriteU16(std::uint16_t value)
    {
        // Low byte first: 0x1234 is stored as 34 12.
        out_.push_back(static_cast<std::uint8_t>(value & 0xFFu));
        out_.push_back(static_cast<std::uint8_t>((value >> 8) & 0xFFu));
    }

    void WriteU32(std::uint32_t value)
    {
        out_.push_back(static_cast<std::uint8_t>(value & 0xFFu));
        out_.push_back(static_cast<std::uint8_t>((value >> 8) & 0xFFu));
        out_.push_back(static_cast<std::uint8_t>((value >> 16) & 0xFFu));
        out_.push_back(static_cast<std::uint8_t>((value >> 24) & 0xFFu));
    }

    void WriteI32(std::int32_t value)
    {
        std::uint32_t bits = 0;
        std::memcpy(&bits, &value, sizeof(bits));
        WriteU32(bits);
    }

    void WriteF32(float value)
    {
        std::uint32_t bits = 0;
        // Mirrors ReadF32, so a value written here reads back with the same bits.
        std::memcpy(&bits, &value, sizeof(bits));
        WriteU32(bits);
    }

    void WriteZeros(std::size_t count) { out_.insert(out_.end(), count, 0); }

private:
    // A reference to the caller's vector, which must outlive the writer.
    std::vector<std::uint8_t>& out_;
};
