overlay LOGO
