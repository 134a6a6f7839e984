/*
 * Tests isWellFormedXml, whose second argument is the deepest nesting allowed. It must accept a
 * declaration, CRLF line ends, both quote styles, comments, entity references and CDATA. It must
 * refuse anything that is not one complete element.
 */
#include <gtest/gtest.h>

#include "state/WellFormedXml.h"

TEST (WellFormedXml, AcceptsPlainStatesAndRefusesWhatTheParserMishandles)
{
    // Refused cases include empty text, unclosed or mismatched tags, two roots, trailing text,
    // unquoted or unseparated attributes, a '<' inside a value, unterminated comments and CDATA, a
    // DOCTYPE declaring entities, and stray declaration fragments.
    const struct
    {
        const char* text;
        bool accepted;
    } cases[] = {
        { R"(<PARAMETERS/>)", true },
        { "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\r\n\r\n<PARAMETERS a=\"1\"\r\n            b='2'>\r\n  <PARAM id=\"mix\" value=\"100.0\"/>\r\n</PARAMETERS>\r\n", true },
        { R"(<!-- note --><a x="&amp;&lt;"><b>text &amp; more</b><![CDATA[<raw>]]><!-- in --></a><!-- after -->)", true },
        { R"(<a><b><c/></b></a>)", true },

        { "", false },
        { "plain words", false },
        { R"(<a>)", false },
        { R"(<a></b>)", false },
        { R"(<a/><b/>)", false },
        { R"(<a/>trailing)", false },
        { R"(<a x=1/>)", false },
        { R"(<a x="1"y="2"/>)", false },
        { R"(<a x="<"/>)", false },
        { R"(<a x="1/>)", false },
        { R"(<a "b"/>)", false },
        { R"(< a/>)", false },
        { R"(<1a/>)", false },
        { R"(<a><!-- open</a>)", false },
        { R"(<a><![CDATA[open</a>)", false },
        { R"(<!DOCTYPE a [<!ENTITY e "&xe;">]><a>&e;</a>)", false },
        { "<a>\r\n=\"1\"<?xml version0\" enco-8\"?>\r\n/>\r\rold=\"-24", false },
        { "<a x=\"1\">\r\n<b0\" relea<?enco8\"?>\r\n</a>", false },
    };

    for (const auto& c : cases)
        EXPECT_EQ (isWellFormedXml (c.text, 32), c.accepted) << c.text;

    // Nesting up to the limit, and no deeper.
    const auto nested = [] (int depth) { return juce::String::repeatedString ("<x>", depth) + juce::String::repeatedString ("</x>", depth); };
    // nested (32) opens 32 x elements inside one another, which meets the limit exactly; one more
    // level is refused.
    EXPECT_TRUE (isWellFormedXml (nested (32), 32));
    EXPECT_FALSE (isWellFormedXml (nested (33), 32));
}
