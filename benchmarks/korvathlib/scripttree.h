// Benchmark support: a generic tree of any script file (every statement with its value converted to a
// number, date, string or keyword), read through the parser and written back through the writer.
#pragma once

#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

#include "korvathlib/base/fixedpoint.h"
#include "korvathlib/base/numberscan.h"
#include "korvathlib/date.h"
#include "korvathlib/lexer/lexer.h"
#include "korvathlib/lexer/tokenregistry.h"
#include "korvathlib/parser/parser.h"
#include "korvathlib/parser/scriptwriter.h"
#include "korvathlib/persistent/persistent.h"

enum EScriptValue : uint8_t
{
    VALUE_INT,
    VALUE_FIXED,
    VALUE_DATE,
    VALUE_STRING,
    VALUE_BOOL,
    VALUE_WORD,
    VALUE_BLOCK,
    VALUE_LIST,
};

// One statement or list element. Nodes are kept in reading order; a block or list is followed by the
// nodes inside it.
struct SScriptNode
{
    // A token id; TextKey when the key is text (a number, or a word with a block) kept in the tree's
    // text; 0 for a list element.
    int32_t key;
    uint32_t keyOffset;
    // Blocks and lists: the nodes inside; strings: the length.
    uint32_t size;
    uint8_t type;
    // Integer, thousandths, hours, string offset, 0 or 1, or the keyword id.
    int64_t value;

    static constexpr int32_t TextKey = -1;

    bool operator==(const SScriptNode&) const = default;
};

struct SScriptTree
{
    std::vector<SScriptNode> nodes;
    // Key texts and strings, each followed by a NUL.
    std::string text;
    // Reused for the first token of a block, which is read before it is known to be a key or an element,
    // and for dates on their way out.
    CToken pending;
    // Reused for lists on their way out.
    std::vector<int32_t> intItems;
    std::vector<CFixedPoint> fixedItems;

    size_t Add(int32_t key, uint8_t type)
    {
        nodes.push_back({key, 0, 0, type, 0});
        return nodes.size() - 1;
    }
    uint32_t AddText(const char* data, size_t length)
    {
        const uint32_t offset = uint32_t(text.size());
        text.append(data, length);
        text.push_back('\0');
        return offset;
    }
    void Clear()
    {
        nodes.clear();
        text.clear();
    }
};

namespace ScriptTreeDetail {

inline bool IsOperator(int32_t kind)
{
    return kind == TOKEN_EQUALS || (kind >= TOKEN_GREATER_EQ && kind <= TOKEN_NOT_EQ && kind != TOKEN_GREATER_EQ + 4);
}

struct SKeywords
{
    int32_t yes = FindTokenId("yes");
    int32_t no = FindTokenId("no");
};

inline const SKeywords& Keywords()
{
    static const SKeywords keywords;
    return keywords;
}

// A value token that is no block, by the same conversions the parser's readers use. Numbers are
// told apart by their points while they are read: none an integer, one a fixed-point value, two a date.
inline void ConvertScalar(SScriptTree& tree, size_t index, const CToken& token)
{
    SScriptNode& node = tree.nodes[index];
    const int32_t kind = token.GetKind();
    if (kind == TOKEN_NUMBER || kind == TOKEN_FIXED_POINT) {
        const char* text = token.GetText();
        const char* end;
        int32_t integer = 0;
        const bool converted = ScanInt(text, integer, &end);
        const char* point = *end == '.' ? end : *end == '\0' ? nullptr : std::strchr(end, '.');
        if (point != nullptr && std::strchr(point + 1, '.') != nullptr) {
            CDate date = CDate::FromHours(CDate::YearZero);
            date.Parse(text);
            node.type = VALUE_DATE;
            node.value = date.GetHours();
        } else if (converted && (point != nullptr || kind == TOKEN_FIXED_POINT)) {
            node.type = VALUE_FIXED;
            node.value = ScanFixedPointFraction(text, point, integer).GetRaw();
        } else {
            node.type = VALUE_INT;
            node.value = integer;
        }
    } else if (kind == TOKEN_STRING) {
        node.type = VALUE_STRING;
        node.size = uint32_t(token.GetLength());
        node.value = tree.AddText(token.GetText(), size_t(token.GetLength()));
    } else if (kind == Keywords().yes || kind == Keywords().no || kind == TOKEN_BOOL) {
        bool value = false;
        token.GetBool(value);
        node.type = VALUE_BOOL;
        node.value = value;
    } else {
        node.type = VALUE_WORD;
        node.value = kind;
    }
}

// The key of a statement: an id, or text for numbers and unknown words that hold a block (a word with
// a single value becomes a run-time word, so that it can be written as a key; so does a word with a
// list, once the block shows to be one).
inline void SetKey(SScriptTree& tree, size_t index, const CToken& key, bool block)
{
    const int32_t kind = key.GetKind();
    if (kind != TOKEN_NUMBER && kind != TOKEN_STRING) {
        tree.nodes[index].key = kind;
    } else if (block) {
        tree.nodes[index].key = SScriptNode::TextKey;
        tree.nodes[index].keyOffset = tree.AddText(key.GetText(), size_t(key.GetLength()));
    } else {
        tree.nodes[index].key = int32_t(GetOrAddTokenId(key.GetString()));
    }
}

}  // namespace ScriptTreeDetail

// Reads the statements of one block (or of a whole file) into the tree.
class CScriptTreeReader : public CPersistent
{
public:
    explicit CScriptTreeReader(SScriptTree& tree) : m_Tree(tree) {}

    int32_t ReadMember(CParser& parser, int32_t) override
    {
        const CToken& value = parser.GetTokrhs();
        const bool block = value.GetKind() == TOKEN_OPEN_BRACE;
        const size_t index = m_Tree.Add(0, VALUE_BLOCK);
        ScriptTreeDetail::SetKey(m_Tree, index, parser.GetToklhs(), block);
        if (block) {
            ReadBlock(parser, index);
            return 1;
        }
        ScriptTreeDetail::ConvertScalar(m_Tree, index, value);
        return 1;
    }

private:
    // The block after a statement's "{": a list of values, or statements. Which one shows only at its
    // second token: a key is followed by an operator.
    void ReadBlock(CParser& parser, size_t index)
    {
        CLexer& lexer = parser.GetLexer();
        const int32_t first = lexer.Peek().GetKind();
        if (first == TOKEN_NUMBER || first == TOKEN_FIXED_POINT || first == TOKEN_STRING || first == TOKEN_BOOL) {
            lexer.Next();
            m_Tree.pending = lexer.GetToken();
            if (ScriptTreeDetail::IsOperator(lexer.Peek().GetKind())) {
                ReadStatementAfterKey(parser);
                CScriptTreeReader(m_Tree).Read(parser);
            } else {
                // A list is written under a key id: a text key becomes a run-time word.
                SScriptNode& list = m_Tree.nodes[index];
                list.type = VALUE_LIST;
                if (list.key == SScriptNode::TextKey) {
                    list.key = int32_t(GetOrAddTokenId(CString(m_Tree.text.c_str() + list.keyOffset)));
                    // The key's text was the last added.
                    m_Tree.text.resize(list.keyOffset);
                    list.keyOffset = 0;
                }
                ScriptTreeDetail::ConvertScalar(m_Tree, m_Tree.Add(0, VALUE_INT), m_Tree.pending);
                ReadListRest(lexer);
            }
        } else {
            CScriptTreeReader(m_Tree).Read(parser);
        }
        m_Tree.nodes[index].size = uint32_t(m_Tree.nodes.size() - index - 1);
    }

    // The elements of a list after its first, up to its brace or the end of the input: those the lexer
    // has read ahead in runs, as the parser's list readers take them, the others one by one.
    void ReadListRest(CLexer& lexer)
    {
        for (;;) {
            if (const SAheadToken* ahead = lexer.PeekAhead(1)) {
                const SAheadToken* const end = lexer.AheadEnd();
                const SAheadToken* item = ahead;
                for (; item != end && item->kind != TOKEN_CLOSE_BRACE; ++item) {
                    item->SetToken(m_Tree.pending);
                    ScriptTreeDetail::ConvertScalar(m_Tree, m_Tree.Add(0, VALUE_INT), m_Tree.pending);
                }
                if (item != end) {
                    lexer.TakeAheadUntil(item + 1);
                    return;
                }
                lexer.TakeAheadUntil(end);
                continue;
            }
            if (lexer.Next() == 0 || lexer.GetToken().GetKind() == TOKEN_CLOSE_BRACE)
                return;
            ScriptTreeDetail::ConvertScalar(m_Tree, m_Tree.Add(0, VALUE_INT), lexer.GetToken());
        }
    }

    // The first statement of a block whose key (in the pending token) was read before the operator.
    void ReadStatementAfterKey(CParser& parser)
    {
        CLexer& lexer = parser.GetLexer();
        lexer.Next();
        lexer.Next();
        const bool block = lexer.GetToken().GetKind() == TOKEN_OPEN_BRACE;
        const size_t index = m_Tree.Add(0, VALUE_BLOCK);
        ScriptTreeDetail::SetKey(m_Tree, index, m_Tree.pending, block);
        if (block)
            ReadBlock(parser, index);
        else
            ScriptTreeDetail::ConvertScalar(m_Tree, index, lexer.GetToken());
    }

    SScriptTree& m_Tree;
};

// Writes nodes [begin, end) of a tree as the members of a block.
class CScriptTreeWriter : public CPersistent
{
public:
    CScriptTreeWriter(SScriptTree& tree, size_t begin, size_t end) : m_Tree(tree), m_Begin(begin), m_End(end) {}

    void WriteMembers(CScriptWriter& writer) const override
    {
        for (size_t i = m_Begin; i < m_End; ++i) {
            const SScriptNode& node = m_Tree.nodes[i];
            switch (node.type) {
            case VALUE_BLOCK: {
                const CScriptTreeWriter block(m_Tree, i + 1, i + 1 + node.size);
                if (node.key == SScriptNode::TextKey) {
                    writer.WriteObject(CString(m_Tree.text.c_str() + node.keyOffset), block);
                } else {
                    writer.WriteKey(node.key);
                    block.Write(writer);
                }
                i += node.size;
                break;
            }
            case VALUE_LIST:
                WriteList(writer, i);
                i += node.size;
                break;
            case VALUE_INT:
                writer.WriteInt(node.key, int32_t(node.value));
                break;
            case VALUE_FIXED:
                writer.WriteFixedPoint(node.key, CFixedPoint::FromRaw(int32_t(node.value)));
                break;
            case VALUE_DATE: {
                // A date is a word value.
                char text[32];
                const int32_t length = CDate::FromHours(int32_t(node.value)).ToBuffer(text);
                m_Tree.pending.SetKind(TOKEN_STRING);
                m_Tree.pending.SetText(text, size_t(length));
                writer.WriteKey(node.key);
                writer.WriteValueToken(m_Tree.pending);
                writer.WriteToken(TOKEN_NEWLINE);
                break;
            }
            case VALUE_STRING:
                writer.WriteKey(node.key);
                writer.WriteString(m_Tree.text.c_str() + node.value);
                break;
            case VALUE_BOOL:
                writer.WriteBool(node.key, node.value != 0);
                break;
            default:
                writer.WriteTokenValue(node.key, int32_t(node.value));
                break;
            }
        }
    }

private:
    // Lists of integers or of fixed-point numbers (one fixed-point value makes them all so), as the
    // save writers write them; saves hold no other lists.
    void WriteList(CScriptWriter& writer, size_t index) const
    {
        const SScriptNode& list = m_Tree.nodes[index];
        const SScriptNode* items = &m_Tree.nodes[index + 1];
        bool fixed = false;
        for (uint32_t i = 0; i < list.size; ++i)
            fixed = fixed || items[i].type == VALUE_FIXED;
        if (fixed) {
            m_Tree.fixedItems.clear();
            for (uint32_t i = 0; i < list.size; ++i) {
                const int64_t raw = items[i].type == VALUE_FIXED ? items[i].value : items[i].value * CFixedPoint::Scale;
                m_Tree.fixedItems.push_back(CFixedPoint::FromRaw(int32_t(raw)));
            }
            writer.WriteFixedPointList(list.key, m_Tree.fixedItems);
        } else {
            m_Tree.intItems.clear();
            for (uint32_t i = 0; i < list.size; ++i)
                m_Tree.intItems.push_back(int32_t(items[i].value));
            writer.WriteIntList(list.key, m_Tree.intItems);
        }
    }

    SScriptTree& m_Tree;
    size_t m_Begin;
    size_t m_End;
};
