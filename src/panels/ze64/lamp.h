#pragma once

#include <QWidget>

#include <cstdint>

namespace corvina {

// A solid, circular lamp (the classic shape control) filled with one colour.
class Lamp : public QWidget {
    Q_OBJECT
public:
    explicit Lamp(QWidget *parent = nullptr, const QString &name = {}, int index = -1);

    std::uint32_t FillColor() const { return m_fill; }
    void setFillColor(std::uint32_t vbColour);

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    std::uint32_t m_fill = 0;
};

} // namespace corvina
