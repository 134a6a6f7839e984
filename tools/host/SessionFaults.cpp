/*
 * Turns the fault counts a session gathered into printed FAIL lines and one pass result, which
 * stress combines with its own block count.
 */
#include "SessionFaults.h"

#include <iostream>

bool SessionFaults::report() const
{
    if (blocksNotFinite > 0)
        std::cout << "  FAIL  " << blocksNotFinite << " blocks held samples that are not finite" << std::endl;

    if (editorsMissing > 0)
        std::cout << "  FAIL  the plug-in gave no editor " << editorsMissing << " times" << std::endl;

    return blocksNotFinite == 0 && editorsMissing == 0;
}
