#pragma once

namespace san8 {

// Makes standard output take bytes as they are: a table's CRLF must not become CR CR LF where
// the system translates line ends, and its UTF-8 must reach the console as UTF-8.
void UseBinaryStandardOutput();

}  // namespace san8
