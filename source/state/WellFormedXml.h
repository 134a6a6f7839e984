#pragma once

#include <juce_core/juce_core.h>

/** A strict check of XML text before the framework's parser sees it. That parser accepts broken
    markup leniently, and on some of it never returns, overruns the stack or expands entities
    without end; text that passes here is plain, well-formed XML of the kind a state is written in:
    a root element with attributes, child elements, text, comments and CDATA, an optional
    declaration in front, ASCII names, no document type, and nesting no deeper than the limit.
*/
bool isWellFormedXml (const juce::String& text, int maximumDepth);
