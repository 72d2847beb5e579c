overlay LETTER
