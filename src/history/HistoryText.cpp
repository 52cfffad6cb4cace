#include "history/HistoryText.h"
