// The named character references of HTML, as the HTML articles of StarDict dictionaries use
// them.
#pragma once
#include <cstdint>
#include <string_view>

// The code point of &name; (name without & and ;), or 0 when HTML names no such entity.
uint32_t html_entity(std::string_view name);
