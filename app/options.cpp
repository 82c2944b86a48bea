// command-line options (to come)
