price list overlay
