// Resource numbers, shared by the resource script and the program.
#pragma once

#define IDI_SAN8EDITOR 1
#define IDR_BIG5_TO_GBK 101
#define IDR_GBK_TO_BIG5 102
