# cmake -DIN=<text> -DOUT=<file> -P WindowsText.cmake: the UTF-8 text with CRLF line ends and a
# byte order mark.
file(READ "${IN}" text)
string(REPLACE "\r\n" "\n" text "${text}")
string(REPLACE "\n" "\r\n" text "${text}")
string(ASCII 239 187 191 bom)
file(WRITE "${OUT}" "${bom}${text}")
