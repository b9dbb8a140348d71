// SPDX-License-Identifier: MIT
#pragma once

#include <QByteArray>
#include <QFile>
#include <QString>
#include <QtEndian>

namespace formats {

// Appends little-endian fields, as BMP, ICO and WAV files store them.
class ByteWriter
{
public:
    ByteWriter &raw(const char *bytes, qsizetype count)
    {
        m_bytes.append(bytes, count);
        return *this;
    }
    ByteWriter &raw(const QByteArray &bytes)
    {
        m_bytes.append(bytes);
        return *this;
    }
    template<typename T> ByteWriter &le(T value)
    {
        char bytes[sizeof(T)];
        qToLittleEndian(value, bytes);
        return raw(bytes, sizeof(T));
    }
    ByteWriter &u8(quint8 value) { return le(value); }
    ByteWriter &u16(quint16 value) { return le(value); }
    ByteWriter &u32(quint32 value) { return le(value); }
    ByteWriter &i32(qint32 value) { return le(value); }

    const QByteArray &bytes() const { return m_bytes; }

private:
    QByteArray m_bytes;
};

// Puts bytes in the file at path, replacing what it held; false unless every byte
// reached the file.
inline bool writeFile(const QString &path, const QByteArray &bytes)
{
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size() && file.flush();
}

}
