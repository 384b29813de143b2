#pragma once

#include <cstdint>
#include <vector>

namespace corvina {

// A register panel's table of its chip's register bits: registers x 8 elements,
// each 0 or 1; element (register, bit) is bit `bit` of that register. A
// register's value is the sum of its elements times 2 to the power of the bit.
class RegisterImage {
public:
    static constexpr int kBits = 8;

    explicit RegisterImage(int registers = 0)
        : m_registers(registers), m_bits(std::size_t(registers) * kBits, 0) {}

    int registers() const { return m_registers; }
    bool contains(int reg, int bit) const {
        return reg >= 0 && reg < m_registers && bit >= 0 && bit < kBits;
    }

    std::int16_t at(int reg, int bit) const { return m_bits[index(reg, bit)]; }
    void set(int reg, int bit, std::int16_t value) { m_bits[index(reg, bit)] = value; }

    // The register's value from its eight elements.
    int value(int reg) const {
        int sum = 0;
        for (int bit = 0; bit < kBits; ++bit)
            sum += at(reg, bit) << bit;
        return sum;
    }
    // Stores the low eight bits of the value as the register's elements.
    void setValue(int reg, int value) {
        for (int bit = 0; bit < kBits; ++bit)
            set(reg, bit, std::int16_t((value >> bit) & 1));
    }

    bool operator==(const RegisterImage &) const = default;

private:
    std::size_t index(int reg, int bit) const {
        return std::size_t(reg) * kBits + std::size_t(bit);
    }

    int m_registers;
    std::vector<std::int16_t> m_bits;
};

} // namespace corvina
