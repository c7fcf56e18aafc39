/*
 * The program's single global instance of the accounting settings.
 */
#include "UchetOptions.h"

TMyUchetOptions UchetOptions;
