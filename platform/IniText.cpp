#include "IniText.h"

#include <QStringList>

namespace qrl {

namespace {

constexpr char kHexDigits[] = "0123456789ABCDEF";

bool isHexDigit(char16_t c)
{
    return (c >= u'0' && c <= u'9') || (c >= u'a' && c <= u'f') || (c >= u'A' && c <= u'F');
}

bool isPlainKeyCharacter(char16_t c)
{
    return (c >= u'a' && c <= u'z') || (c >= u'A' && c <= u'Z') || (c >= u'0' && c <= u'9') || c == u'_' ||
           c == u'-' || c == u'.';
}

// A group or name: '/' (a nested group) becomes '\', other characters than letters, digits and
// "_-." their code, %XX below 256, %UXXXX above.
void appendKey(const QString& key, QByteArray& out)
{
    for (const QChar qc : key) {
        const char16_t c = qc.unicode();
        if (c == u'/') {
            out += '\\';
        } else if (isPlainKeyCharacter(c)) {
            out += static_cast<char>(c);
        } else if (c <= 0xFF) {
            out += '%';
            out += kHexDigits[c / 16];
            out += kHexDigits[c % 16];
        } else {
            out += "%U";
            for (int shift = 12; shift >= 0; shift -= 4)
                out += kHexDigits[(c >> shift) & 0xF];
        }
    }
}

// A text as a value: a leading '@' doubled (it would announce a typed value), one that holds a
// zero character wrapped as "@String(...)"; control characters escaped, a hexadecimal digit after
// a numeric escape escaped too so that it is not read as part of it; quoted when it holds ';', ','
// or '=' or begins or ends with a space; the rest as UTF-8.
void appendText(QString text, QByteArray& out)
{
    if (text.contains(QChar::Null))
        text = QStringLiteral("@String(") + text + QLatin1Char(')');
    else if (text.startsWith(QLatin1Char('@')))
        text.prepend(QLatin1Char('@'));
    const qsizetype start = out.size();
    bool quote = false;
    bool escapeHexDigit = false;
    for (qsizetype i = 0; i < text.size(); ++i) {
        const char16_t c = text.at(i).unicode();
        if (c == u';' || c == u',' || c == u'=')
            quote = true;
        if (escapeHexDigit && isHexDigit(c)) {
            out += "\\x" + QByteArray::number(c, 16);
            continue;
        }
        escapeHexDigit = false;
        switch (c) {
        case u'\0':
            out += "\\0";
            escapeHexDigit = true;
            break;
        case u'\a':
            out += "\\a";
            break;
        case u'\b':
            out += "\\b";
            break;
        case u'\f':
            out += "\\f";
            break;
        case u'\n':
            out += "\\n";
            break;
        case u'\r':
            out += "\\r";
            break;
        case u'\t':
            out += "\\t";
            break;
        case u'\v':
            out += "\\v";
            break;
        case u'"':
        case u'\\':
            out += '\\';
            out += static_cast<char>(c);
            break;
        default:
            if (c <= 0x1F) {
                out += "\\x" + QByteArray::number(c, 16);
                escapeHexDigit = true;
            } else if (c < 0x80) {
                out += static_cast<char>(c);
            } else {
                // A surrogate pair is one character.
                const qsizetype length =
                    QChar::isHighSurrogate(c) && i + 1 < text.size() && text.at(i + 1).isLowSurrogate() ? 2
                                                                                                        : 1;
                out += QStringView(text).mid(i, length).toUtf8();
                i += length - 1;
            }
        }
    }
    if (quote || (out.size() > start && (out.at(start) == ' ' || out.back() == ' '))) {
        out.insert(start, '"');
        out += '"';
    }
}

bool appendValue(const QVariant& value, QByteArray& out)
{
    if (value.typeId() == QMetaType::QString) {
        appendText(value.toString(), out);
        return true;
    }
    if (value.typeId() != QMetaType::QStringList)
        return false;
    const QStringList list = value.toStringList();
    // An empty list reads back as no value at all, as QSettings writes it.
    if (list.isEmpty())
        out += "@Invalid()";
    for (qsizetype i = 0; i < list.size(); ++i) {
        if (i > 0)
            out += ", ";
        appendText(list.at(i), out);
    }
    return true;
}

// As QSettings keeps a key: no empty group, no '/' at either end.
QString normalisedKey(const QString& key)
{
    return key.split(QLatin1Char('/'), Qt::SkipEmptyParts).join(QLatin1Char('/'));
}

} // namespace

bool iniText(const QMap<QString, QVariant>& values, QByteArray* bytes)
{
    // Group, then name, each in QString order, as QSettings orders the keys of a new file.
    QMap<QString, QMap<QString, QVariant>> groups;
    for (auto it = values.begin(); it != values.end(); ++it) {
        const QString key = normalisedKey(it.key());
        const qsizetype slash = key.indexOf(QLatin1Char('/'));
        if (slash < 0)
            groups[QString()].insert(key, it.value());
        else
            groups[key.left(slash)].insert(key.mid(slash + 1), it.value());
    }
    QByteArray out;
    for (auto group = groups.begin(); group != groups.end(); ++group) {
        QByteArray header;
        appendKey(group.key(), header);
        if (header.isEmpty())
            header = "General";
        else if (header.compare("general", Qt::CaseInsensitive) == 0)
            header = "%General";
        if (!out.isEmpty())
            out += '\n';
        out += '[' + header + "]\n";
        for (auto it = group->begin(); it != group->end(); ++it) {
            appendKey(it.key(), out);
            out += '=';
            if (!appendValue(it.value(), out))
                return false;
            out += '\n';
        }
    }
    *bytes = out;
    return true;
}

} // namespace qrl
