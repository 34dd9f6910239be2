/*
 * Skips leading separators, then copies one argument while resolving quotes and backslashes.
 */
#include "platform/command_tail.h"

bool first_argument(const uint8_t* tail, unsigned size, char* argument) {
    unsigned i = 0;
    // The size test comes first, so tail[size] is never read.
    auto at_end = [&](unsigned at) { return at == size || tail[at] == '\r' || tail[at] == '\0'; };
    auto separates = [&](unsigned at) { return tail[at] == ' ' || tail[at] == '\t'; };

    while (!at_end(i) && separates(i))
        ++i;
    if (at_end(i))
        return false;

    unsigned length = 0;
    bool quoted = false;
    while (!at_end(i) && (quoted || !separates(i))) {
        if (tail[i] == '"') {
            quoted = !quoted;
            ++i;
            continue;
        }
        if (tail[i] != '\\') {
            argument[length++] = static_cast<char>(tail[i++]);
            continue;
        }
        unsigned run = 0;
        while (!at_end(i + run) && tail[i + run] == '\\')
            ++run;
        bool before_quote = !at_end(i + run) && tail[i + run] == '"';
        // Three backslashes before a quote keep one and make the quote literal; two keep one and
        // leave the quote to toggle quoted.
        unsigned kept = before_quote ? run / 2 : run;
        for (unsigned k = 0; k < kept; ++k)
            argument[length++] = '\\';
        i += run;
        if (before_quote && run % 2 == 1) {
            argument[length++] = '"';
            ++i;
        }
    }
    // A pair of quotes alone gives length 0: an empty argument, still true.
    argument[length] = '\0';
    return true;
}
