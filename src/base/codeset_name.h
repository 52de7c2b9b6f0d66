// The name that the C library gives the UTF-8 codeset, and that iconv takes for it.
#pragma once

constexpr char utf8_codeset[] = "UTF-8";
