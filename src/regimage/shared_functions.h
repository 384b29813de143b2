#pragma once

#include "regimage/register_image.h"

#include <QString>

namespace corvina {

class CommonDialog;
class MessageBoxes;

// The register panels' procedures for their register images: field stores,
// register texts, binary and hex texts, and the setting files ("*.cfg").

// Register text: two upper-case hex digits of the register, two of its value
// (register 0x00 holding 0x28 gives "0028").
QString BitsToHexWord(int reg, const RegisterImage &image);

// Stores the low `width` bits of the value into bits firstBit..firstBit+width-1
// of the register. A negative value stores nothing and stays as it is; any
// other value is consumed: the caller's variable holds 0 afterwards.
void IntToBits(int &value, RegisterImage &image, int reg, int width, int firstBit);

// A text of binary digits, most significant first; "" gives 0.
int BinStrToInt(const QString &text);
// Upper-case hex of at least two digits followed by "h" ("0Ah", "1234h");
// a negative value as its four-digit 16-bit two's complement.
QString IntToHexH(int value);
QString BinStrToHexH(const QString &text);

// A hex entry with an optional trailing "h" or "H", 0 to 7FFF. Anything else
// (empty, not hex, above 7FFF) shows "Enter valid hex value!" and gives -1.
int HexTextToInt(const QString &text, MessageBoxes &messages);

// Lets the user choose a setting file and reads its (register, bit, value)
// triples into the image. Reading stops at the first bad triple; the triples
// before it stay applied. Only a value other than 0 or 1 is reported.
void LoadBitMatrix(RegisterImage &image, CommonDialog &dialog, MessageBoxes &messages);
// Lets the user choose a file name (asking before replacing a file) and writes
// one line "register,bit,value" per element. A failure is reported as
// "number - description" and leaves an existing file as it was.
void SaveBitMatrix(const RegisterImage &image, CommonDialog &dialog, MessageBoxes &messages);

} // namespace corvina
