/*
 * Checks XML text in one forward pass of a character pointer that every method shares, by
 * recursive descent. check handles the optional declaration and the comments and whitespace around
 * the root. element reads a tag and its attributes, and content reads what lies between an open
 * tag and its closing tag, calling element again one level deeper for each child. The first broken
 * rule returns false and ends the pass, and the depth check in element caps the recursion.
 */
#include "WellFormedXml.h"

#include <cstring>

namespace
{
    class Checker
    {
    public:
        Checker (const juce::String& text, int depthLimit)
            : p (text.getCharPointer()), maximumDepth (depthLimit) {}

        bool check()
        {
            skipWhitespace();

            // The declaration is recognised only at the very start, after whitespace; everything
            // up to "?>" is skipped unread, and an unclosed one fails.
            if (startsWith ("<?xml") && ! skipPast ("?>"))
                return false;

            if (! skipMisc())
                return false;

            // Text before the root fails here; a document type or a further processing instruction
            // fails in element, since '!' and '?' cannot start a name.
            if (*p != '<' || ! element (1))
                return false;

            // Only whitespace and comments may follow the root, so "<a/><b/>" fails: the second
            // root leaves p short of the end.
            return skipMisc() && p.isEmpty();
        }

    private:
        static bool isWhitespace (juce::juce_wchar c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; }
        static bool isNameStart (juce::juce_wchar c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || c == '_' || c == ':'; }
        static bool isNameChar (juce::juce_wchar c) { return isNameStart (c) || (c >= '0' && c <= '9') || c == '-' || c == '.'; }

        bool startsWith (const char* prefix) const
        {
            // At the end of the text the terminating zero differs from the prefix, so the
            // comparison stops there.
            return juce::CharacterFunctions::compareUpTo (p, juce::CharPointer_ASCII (prefix), (int) std::strlen (prefix)) == 0;
        }

        void skipWhitespace()
        {
            while (isWhitespace (*p))
                ++p;
        }

        bool skipPast (const char* terminator)
        {
            while (! p.isEmpty())
            {
                if (startsWith (terminator))
                {
                    p += (int) std::strlen (terminator);
                    return true;
                }

                ++p;
            }

            return false;
        }

        /** Whitespace and comments, around the root. */
        bool skipMisc()
        {
            for (;;)
            {
                skipWhitespace();

                if (! startsWith ("<!--"))
                    return true;

                // Skipping the four opening characters first means "<!-->" is not closed by its
                // own dashes, while "<!---->" is.
                p += 4;

                if (! skipPast ("-->"))
                    return false;
            }
        }

        bool name (juce::String& result)
        {
            if (! isNameStart (*p))
                return false;

            const auto start = p;

            while (isNameChar (*p))
                ++p;

            result = juce::String (start, p);
            return true;
        }

        bool attributeValue()
        {
            const auto quote = *p;

            if (quote != '"' && quote != '\'')
                return false;

            // Only the quote that opened the value closes it, so 'say "hi"' passes; the end of the
            // text or a '<' inside fails.
            for (++p; *p != quote; ++p)
                if (p.isEmpty() || *p == '<')
                    return false;

            ++p;
            return true;
        }

        /** From '<' to the end of the element's closing tag. */
        bool element (int depth)
        {
            // The root is depth 1, so a limit of 1 allows a root without child elements, and 0
            // rejects every document.
            if (depth > maximumDepth)
                return false;

            ++p;
            juce::String tagName;

            if (! name (tagName))
                return false;

            for (;;)
            {
                // Taken before skipping, so each attribute must be parted by whitespace from the
                // name or the value before it: <a b="1"c="2"> fails.
                const auto hadWhitespace = isWhitespace (*p);
                skipWhitespace();

                if (startsWith ("/>"))
                {
                    p += 2;
                    return true;
                }

                if (*p == '>')
                {
                    ++p;
                    return content (tagName, depth);
                }

                juce::String attributeName;

                if (! hadWhitespace || ! name (attributeName))
                    return false;

                skipWhitespace();

                if (*p != '=')
                    return false;

                ++p;
                skipWhitespace();

                if (! attributeValue())
                    return false;
            }
        }

        bool content (const juce::String& tagName, int depth)
        {
            for (;;)
            {
                // Reaching the end here means an element was never closed.
                if (p.isEmpty())
                    return false;

                if (*p != '<')
                {
                    ++p;
                    continue;
                }

                if (startsWith ("</"))
                {
                    p += 2;
                    juce::String closingName;

                    // The closing name must equal the opening one exactly, so <a></b> fails;
                    // whitespace may come before '>', not before the name.
                    if (! name (closingName) || closingName != tagName)
                        return false;

                    skipWhitespace();

                    if (*p != '>')
                        return false;

                    ++p;
                    return true;
                }

                if (startsWith ("<!--"))
                {
                    p += 4;

                    if (! skipPast ("-->"))
                        return false;
                }
                else if (startsWith ("<![CDATA["))
                {
                    // Nine is the length of "<![CDATA[".
                    p += 9;

                    if (! skipPast ("]]>"))
                        return false;
                }
                else if (! element (depth + 1))
                {
                    return false;
                }
            }
        }

        juce::String::CharPointerType p;
        const int maximumDepth;
    };
} // namespace

bool isWellFormedXml (const juce::String& text, int maximumDepth)
{
    return Checker (text, maximumDepth).check();
}
