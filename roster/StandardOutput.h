#pragma once

namespace san8 {

// Makes standard output take bytes as they are: a table's CRLF must not become CR CR LF where
// the system translates line ends, and its UTF-8 must reach the console as UTF-8.
void UseBinaryStandardOutput();

// A reader that goes away early (`| head`, quitting a pager) must not stop the program halfway
// through its saves: writing to it fails instead. Windows has no such signal.
void KeepRunningWhenOutputCloses();

}  // namespace san8
