overlay FOOTER
